# Included by CTest once it has read the GoogleTest cases discovered in
# qqam_tests: they are in-process, and ./scripts/test.sh runs every one of
# them under the sanitizers.
set_tests_properties(${qqam_tests_TESTS} PROPERTIES LABELS "unit;sanitized")
