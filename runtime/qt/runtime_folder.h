#pragma once

namespace qqam {

// Qt keeps its sockets and locks in the folder that XDG_RUNTIME_DIR names.
// Where that is not set, it warns on standard error, which means nothing to a
// user, and falls back to a private folder under the temporary folder. This
// names that same folder first, so Qt makes and checks it without a word.
// Call before the application object is made.
void nameRuntimeFolder();

} // namespace qqam
