#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora under fuzz/corpus/.

    fuzz/make_seeds.py BUILD_DIR

BUILD_DIR is a configured and built tree (any variant) holding the sound and
script tools. The seeds are small on purpose: the fuzzer finds its way from
them, and the tree's corpus never grows from a run (scripts/fuzz.sh copies it).
"""
import os
import struct
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
corpus = os.path.join(here, "corpus")


def put(target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def tool(build, *args):
    subprocess.run(args[:1] and [os.path.join(build, args[0])] + list(args[1:]), check=True,
                   stdout=subprocess.DEVNULL)


def sound_pack(build, scratch):
    tone = os.path.join(scratch, "tone.ogg")
    stereo = os.path.join(scratch, "stereo.ogg")
    tool(build, "tools/soundgen/qev-soundgen", tone, "tone", "440", "0.2", "1", "8000")
    tool(build, "tools/soundgen/qev-soundgen", stereo, "noise", "3", "0.01", "2", "8000")
    for name, entries in (("one", [f"1:{tone}"]), ("two", [f"1:{tone}", f"2:{stereo}"])):
        pack = os.path.join(scratch, name)
        tool(build, "tools/soundpack/qev-soundpack", pack, *entries)
        put("sound_pack", name, open(pack, "rb").read())
    put("sound_pack", "empty", b"")


def compiled_script(build, scratch):
    script = os.path.join(scratch, "s.lua")
    with open(script, "w") as out:
        out.write("function ostrane(...) local t = {...} t[0] = 1 return t end\n")
    enciphered = os.path.join(scratch, "sound_log")
    tool(build, "tools/scriptc/qev-scriptc", script, enciphered)
    # First byte even: the rest is the file as it lies on disk.
    put("compiled_script", "file", b"\x00" + open(enciphered, "rb").read())
    # Bit 1 set: loaded as the 32-bit host loads it, from its chunk.
    tool(build, "tools/scriptc/qev-scriptc", "--target=x86", script, enciphered)
    put("compiled_script", "file_x86", b"\x02" + open(enciphered, "rb").read())
    # Both bits: the 32-bit host's chunk itself, deciphered with the build's key.
    key = next(line.split("=", 1)[1].strip()
               for line in open(os.path.join(build, "CMakeCache.txt"))
               if line.startswith("QEV_SCRIPT_KEY:"))
    chunk = subprocess.run(["openssl", "enc", "-d", "-aes-256-cbc", "-K", key, "-iv", "0" * 32,
                            "-in", enciphered], check=True, stdout=subprocess.PIPE).stdout
    put("compiled_script", "chunk_x86", b"\x03" + chunk)
    # First byte odd: the rest is the chunk, enciphered by the target.
    put("compiled_script", "source", b"\x01return {1, 2, 3}\n")
    put("compiled_script", "pad_only", b"\x00" + bytes(16))


def state_files():
    doubles = lambda values: b"".join(struct.pack("<d", v) for v in values)
    put("state_files", "settings", doubles([1, 250.5, 0]))
    put("state_files", "radio", b"".join(struct.pack("<i", v) for v in range(18)))
    put("state_files", "log_x64", doubles([float(i) for i in range(304)] + [1] * 100))
    put("state_files", "log_x86", doubles([float(i) for i in range(270)] + [1] * 100))
    put("state_files", "log_short", doubles([3, float("nan"), -1e308]))


def received_records():
    def record(record_id, body):
        return struct.pack("<III", 12 + len(body), 4, record_id) + body

    def framed(*records):
        return b"".join(struct.pack("<H", len(r)) + r for r in records)

    event = lambda event_id, data=0: record(4, struct.pack("<III", 0, event_id, data))
    filename = record(6, struct.pack("<III", 0, 1, 0)
                      + b"Flights\\a.FLT".ljust(260, b"\0") + struct.pack("<I", 0))
    weather = record(10, struct.pack("<I", 0) + b"KSEA 8 &CU001000 3 &CB002000\0")
    state = record(15, struct.pack("<IIf", 0, 0, 0)
                   + b"SimObjects\\Airplanes\\Qev Velloc\\aircraft.cfg".ljust(260, b"\0"))
    frame = record(7, struct.pack("<IIIff", 0, 3, 0, 60.0, 1.0))
    client = record(16, struct.pack("<IIIIIII", 0, 0, 0, 0, 0, 1, 1) + b"Flights\\b.FLT\0")
    # Family byte (AircraftID - 1), mark, then the records.
    put("received_records", "velloc_events",
        bytes([2, 40]) + framed(event(0), event(1), event(4), event(5), frame))
    put("received_records", "velloc_files", bytes([2, 40]) + framed(filename, state, client))
    put("received_records", "harrox_weather", bytes([3, 1]) + framed(weather, event(2, 7)))
    put("received_records", "short", bytes([0, 11]) + framed(b"\x10\0\0\0", event(9)[:14]))


def texts():
    put("hostile_script", "frame", """
local n = 0
function ostrane(...)
  local t = {...}
  n = n + 1
  if n == 2 then local s = Sound.Create(1, 0) Sound.Play(s) Sound.Volume(s, 0.5) end
  t[0] = n
  return t
end
function soundEndCallback(pack, sound) n = n + pack + sound end
""")
    put("hostile_script", "metatables", """
setmetatable(_G, {__index = function(t, k) return nil end})
function ostrane() return setmetatable({}, {__index = function(t, i) return i * 2 end}) end
""")
    put("hostile_script", "errors", "function ostrane() error({}) end\nerror(7)\n")
    # Ways around the time budget, and scripts the budget stops: each must
    # come back within it.
    spin = "while true do end"
    for name, script in (
            ("hook_removed_at_load", f"debug.sethook() {spin}"),
            ("hook_removed_in_frame", f"function ostrane() debug.sethook(nil) {spin} end"),
            ("own_hook", f"function ostrane() debug.sethook(function() end, 'l', 1e9) {spin} end"),
            ("own_hook_never_returns",
             f"debug.sethook(function() {spin} end, '', 1)\nfunction ostrane() return {{}} end"),
            ("hook_removed_in_coroutine",
             f"function ostrane() coroutine.wrap(function() debug.sethook() {spin} end)() end"),
            ("coroutine_hook_removed_from_outside",
             f"function ostrane() local co = coroutine.create(function() {spin} end) "
             "debug.sethook(co) coroutine.resume(co) end"),
            ("xpcall_spin_spin",
             f"local function spin() {spin} end\nfunction ostrane() xpcall(spin, spin) end"),
            ("xpcall_looping_handler",
             f"function ostrane() xpcall(function() error('x') end, function() {spin} end) end"),
            ("finalizer_in_frame",
             f"function ostrane() getmetatable(newproxy(true)).__gc = function() {spin} end "
             "collectgarbage() return {} end"),
            ("finalizer_at_close",
             f"p = newproxy(true) getmetatable(p).__gc = function() {spin} end\n"
             f"q = newproxy(p) rawset(getmetatable(q), '__gc', function() {spin} end)"),
            ("endless_frame", f"function ostrane(...) {spin} end"),
            ("endless_frame_caught",
             f"function ostrane() while true do pcall(pcall, function() {spin} end) "
             f"coroutine.resume(coroutine.create(function() {spin} end)) "
             f"xpcall(function() {spin} end, debug.traceback) end end\n"
             "function soundEndCallback() return 1 end"),
            ("large_strings",
             "local kept, s = {}, string.rep('x', 65536)\n"
             "function ostrane(...) for i = 1, 1e9 do kept[#kept + 1] = s .. i end end"),
            ("long_library_calls",
             "local s = string.rep(string.rep('x', 1024), 1024)\n"
             "function ostrane() for i = 1, 1e9 do local u = s:upper() end end"),
            # The chunk leaves the memory nearly full for the frames after it.
            ("memory_nearly_full_after_load",
             "local s = string.rep(string.rep('x\\200\\0\\0\\0\\0\\0\\0\\0', 1024), 1025)\n"
             "function ostrane() for i = 1, 1e9 do local u = s:upper() end end"),
            # Library calls that ended the process: a count of values that
            # overflows, and a pattern nesting the matcher past the stack.
            ("unpack_widest_range", "function ostrane() return {unpack({}, 0, 2^31 - 1)} end"),
            ("deep_pattern",
             "local s = ('a'):rep(200000)\n"
             "function ostrane() return {s:find(('a?'):rep(200000))} end"),
            ("gfind_deep_pattern",
             "local s = ('a'):rep(200000)\n"
             "function ostrane() for a in s:gfind(('a-'):rep(200000)) do end return {} end"),
            # Values put in a library function's frame, which it relies on:
            # sort's table, gsub's subject, the coroutine a resume runs.
            ("setlocal_sort_table",
             "function ostrane() table.sort({3, 2, 1, 5, 4}, "
             "function(a, b) debug.setlocal(2, 1, 5) return a < b end) return {} end"),
            ("setlocal_gsub_subject",
             "function ostrane() (('x'):rep(100) .. 'y'):gsub('%w', "
             "function() debug.setlocal(2, 1, nil) collectgarbage() end) return {} end"),
            ("setlocal_resume_slot",
             "function ostrane() coroutine.resume(coroutine.create(function() "
             "local inner = coroutine.create(function(o) debug.setlocal(o, 0, 1, nil) "
             "collectgarbage() end) coroutine.resume(inner, coroutine.running()) end)) "
             "return {} end"),
            # Compiled chunks, damaged, loaded as text. (The target takes
            # away the io library and the loading of files.)
            ("compiled_chunk",
             "local bad = string.dump(function() return xyzzy end):gsub('xyzzy', '\\3\\0\\0\\0\\0')\n"
             "function ostrane() pcall(loadstring(bad) or print) "
             "local c = bad pcall(load(function() local p = c c = nil return p end) or print) "
             "return {} end"),
            # A position far outside the list: 2^31 entries moved in one call.
            ("table_insert_far", "function ostrane() local t = {1, 2} "
             "table.insert(t, -2^31, 'v') return t end"),
            ("finalizer_set_raw",
             f"function ostrane() rawset(getmetatable(newproxy(true)), '__gc', function() {spin} end) "
             "for i = 1, 1e9 do local s = string.rep('x', 65536) .. i end end"),
            # Library functions as finalizers, calling the script's own code.
            ("finalizer_tostring_in_frame",
             "function ostrane() local m = getmetatable(newproxy(true)) "
             f"m.__tostring = function() {spin} end m.__gc = tostring "
             "for i = 1, 1e9 do local t = {} end end"),
            ("finalizer_pcall_collected",
             "function ostrane() local p = newproxy(true) local m = getmetatable(p) "
             f"m.__call = function() {spin} end m.__gc = pcall p = nil collectgarbage() end"),
            ("finalizer_error_handler_looping",
             "function ostrane() getmetatable(newproxy(true)).__gc = error "
             f"xpcall(function() for i = 1, 1e9 do local t = {{}} end end, function() {spin} end) end"),
            ("finalizer_library_at_close",
             f"p = newproxy(true) local m = getmetatable(p) m.__tostring = function() {spin} end "
             "m.__gc = tostring\n"
             f"q = newproxy() debug.setmetatable(q, {{__gc = pcall, __call = function() {spin} end}})"),
            # Calls of one frame, each short, together past the budget.
            ("frame_of_many_callbacks",
             "local function spin(s) local t = os.clock() while os.clock() - t < s do end end\n"
             "function ostrane() for i = 1, 8 do Sound.Create(99) end return {} end\n"
             "function soundEndCallback() spin(0.015) end"),
            ("frame_and_its_table",
             "local function spin(s) local t = os.clock() while os.clock() - t < s do end end\n"
             "function ostrane() spin(0.015) return setmetatable({}, "
             "{__index = function(t, k) spin(0.00005) end}) end"),
            ("own_count_hook_allocating",
             "n = 0 debug.sethook(function() n = n + 1 end, '', 5000)\n"
             "function ostrane() for i = 1, 1e9 do local t = {n} end end"),
    ):
        put("hostile_script", name, script + "\n")
    put("metar", "clouds", "KSEA 121853Z 18010KT 10SM FEW&CI001000 SCT&CU002000 8 &CB003000 A2992")
    put("metar", "edges", "&ST000&CU000000&")
    put("private_profile", "aircraft", """fltsim.0
title
\x20
[fltsim.0]
title="fltsim.0"
texture=a
[model]
Livery=12
Lights = -3 ; comment
NoValue
[fltsim.1]
title=Qev Velloc
""")
    put("private_profile", "model", """model
livery
\x10
; a model.ini
[MODEL]
livery=2147483648
tint='blue'
""")
    entry = ("\t<Launch.Addon>\n\t\t<Name>Other</Name>\n\t\t<Path>other.dll</Path>\n"
             "\t</Launch.Addon>\n")
    put("addon_list", "plain", "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"Launch\">\n"
        + entry + "</SimBase.Document>\n")
    put("addon_list", "crlf_comment", ("<SimBase.Document>\n<!-- <Name>Qev Service</Name> -->\n"
                                       + entry + "</SimBase.Document>\n").replace("\n", "\r\n"))
    put("addon_list", "installed", "<SimBase.Document>\n\t<Launch.Addon>\n"
        "\t\t<Name>Qev Service</Name>\n\t</Launch.Addon>\n</SimBase.Document>\n")
    put("addon_list", "indented_end", "<SimBase.Document>\n" + entry + "  </SimBase.Document>\n")
    put("scenario", "velloc", open(os.path.join(here, "..", "examples", "velloc.scenario")).read())
    put("scenario", "commands", """set AircraftID 3  # comment
simvar "PLANE ALTITUDE" "feet" 0 1500.5
event THROTTLE_SET -1
input "shift+a" down
system FlightSaved "C:\\Flights\\a.FLT"
state AircraftLoaded "x"
clientdata Qev "text"
weather "KSEA &CU001000"
clock +30
link down events
kill
install
frames 2
expect Random_1 ~= 1e-7
print Mark
module "as_btstrp.dll" AmbientIcing 1
""")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        sound_pack(build, scratch)
        compiled_script(build, scratch)
    state_files()
    received_records()
    texts()


if __name__ == "__main__":
    main()
