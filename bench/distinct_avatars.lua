-- wrk script for the server benchmark. With QQAM_WRK_CHARS naming a file of
-- percent-encoded characters, one a line, every request appends a text of two
-- of them to the URL's path (which ends in "text=" or "seed="), so that no two
-- requests of a run ask for the same avatar; QQAM_WRK_START moves the run's
-- first text, and each thread starts far from the others. Without it, every
-- request is the URL itself. At the end, prints one line for the benchmark:
-- requests, microseconds, responses that were not 2xx or 3xx, socket errors,
-- and the median and 99th-percentile latency in microseconds.

local characters = {}
local next_text = 0

local function read_characters(path)
  local list = {}
  for line in io.lines(path) do
    if line ~= "" then list[#list + 1] = line end
  end
  return list
end

local thread_count = 0
function setup(thread)
  thread:set("thread_index", thread_count)
  thread_count = thread_count + 1
end

function init(args)
  local path = os.getenv("QQAM_WRK_CHARS")
  if path then characters = read_characters(path) end
  local start = tonumber(os.getenv("QQAM_WRK_START") or "0")
  -- Threads that start this far apart never meet within a bounded run.
  next_text = start + (thread_index or 0) * 4000000
end

-- Paths are built by concatenation: wrk's string.format would read the
-- percent signs of the encoded characters as directives.
function request()
  if #characters == 0 then return wrk.format(nil, wrk.path) end
  local n = #characters
  local first = characters[next_text % n + 1]
  local second = characters[math.floor(next_text / n) % n + 1]
  next_text = next_text + 1
  return wrk.format(nil, wrk.path .. first .. second)
end

function done(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("wrk-result %d %d %d %d %d %d\n", summary.requests, summary.duration,
    e.status, e.connect + e.read + e.write + e.timeout, latency:percentile(50), latency:percentile(99)))
end
