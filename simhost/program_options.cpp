/*
 * Turns the argument list into a ProgramOptions, checking each value as it is read.
 * parseProgramOptions splits each argument into a name and an optional value after '='. It stops
 * at --help or --version, rejects names outside kValueOptions, and takes a missing value from the
 * next argument. apply then checks the value for its option and stores it. The first error ends
 * parsing and leaves its message in the caller's error string; the version line and the usage text
 * live here too.
 */
#include "simhost/program_options.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/gauges/module_file.h"
#include "platform/os/path_text.h"
#include "simhost/host_identity.h"
#include "simhost/number_text.h"

namespace simhost {
namespace {

// Splits on commas and drops empty items. "A,B" gives A then B: start 0, end 1; then start 2, end
// 3; then start 4 ends the loop. "A,,B," gives the same two items, and an empty text gives none.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) items.push_back(text.substr(start, end - start));
    // After the last item start is one past the end, which ends the loop; the <= lets an empty
    // text or a trailing comma be read to its end.
    start = end + 1;
  }
  return items;
}

// The options that take a value; everything else starting with "-" is
// unknown, so that a misspelt option is not taken as wanting one.
constexpr std::array<std::string_view, 11> kValueOptions = {
    "--module",    "--frames", "--scenario", "--trace", "--wav",    "--host",
    "--documents", "--fps",    "--root",     "--title", "--gauges",
};

bool takesValue(std::string_view name) {
  return std::find(kValueOptions.begin(), kValueOptions.end(), name) != kValueOptions.end();
}

// Returns false so a caller can set the message and fail in one return statement.
bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// "--fps=0: expected ...": the option and its value as given, and what it
// takes.
bool badValue(std::string& error, const std::string& name, const std::string& value,
              std::string_view expected) {
  return fail(error, name + "=" + value + ": expected " + std::string(expected));
}

// A path the host reads a file or a folder from, or the module writes into:
// "-", which stands for standard output for --trace and --wav, is no stream
// here and never a file called "-".
std::optional<std::filesystem::path> namedPath(const std::string& name, const std::string& value,
                                               std::string_view what, std::string& error) {
  // Any other text, an empty one included, goes to pathFromText unchanged.
  if (value != "-") return qev::os::pathFromText(value);
  badValue(error, name, value,
           std::string(what) + ", not standard input or output (./- for one called -)");
  return std::nullopt;
}

// Applies one option and its value; false, with the reason, when either is bad.
bool apply(ProgramOptions& options, const std::string& name, const std::string& value,
           std::string& error) {
  if (name == "--module") {
    // namedPath has already written the error when it returns none, so success is whether a path
    // came back.
    options.module = namedPath(name, value, "a module file", error);
    return options.module.has_value();
  } else if (name == "--frames") {
    // The count is checked against the 32-bit range and then widened to the 64-bit field.
    auto n = parseInteger(value, 0, std::numeric_limits<std::uint32_t>::max());
    if (!n) return badValue(error, name, value, "a whole number from 0 to 4294967295");
    options.frames = static_cast<std::uint64_t>(*n);
  } else if (name == "--scenario") {
    options.scenario = namedPath(name, value, "a scenario file", error);
    return options.scenario.has_value();
  } else if (name == "--trace") {
    // --trace and --wav skip namedPath, so "-" reaches them as given.
    options.trace = qev::os::pathFromText(value);
  } else if (name == "--wav") {
    options.wav = qev::os::pathFromText(value);
  } else if (name == "--host") {
    // The name is kept as written once hostIdentityNamed accepts it.
    if (!hostIdentityNamed(value)) return badValue(error, name, value, "p3d4 or fsx");
    options.host = value;
  } else if (name == "--documents") {
    options.documents = namedPath(name, value, "a folder", error);
    return options.documents.has_value();
  } else if (name == "--fps") {
    auto n = parseInteger(value, 1, 1000);
    if (!n) return badValue(error, name, value, "a whole number from 1 to 1000");
    options.framesPerSecond = static_cast<unsigned>(*n);
  } else if (name == "--root") {
    options.root = namedPath(name, value, "a folder", error);
    return options.root.has_value();
  } else if (name == "--title") {
    options.title = value;
  } else {
    // Only --gauges reaches this branch. parseProgramOptions passes only names in kValueOptions,
    // and each other one has its own branch above.
    options.gauges = splitList(value);
  }
  return true;
}

}  // namespace

std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
  ProgramOptions options;
  // Each option's value follows "=" or is the next argument.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only arguments starting with "--" are split at '='. "--fps=30" gives name --fps and value
    // 30, while "-h=x" stays whole and is reported as unknown.
    const auto equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    // Checked before the matches below, so "--help=1" is an error rather than help.
    if (equals != std::string::npos && (name == "--help" || name == "--version")) {
      error = "option '" + name + "' takes no value";
      return std::nullopt;
    }
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      // Returning here leaves any later argument unread and unchecked.
      return options;
    }
    if (arg == "--version") {
      options.version = true;
      return options;
    }
    if (!takesValue(name)) {
      // The whole argument is quoted, value included, so "--fsp=30" is reported as unknown option
      // '--fsp=30'.
      error = arg.starts_with("-") ? "unknown option '" + arg + "'"
                                   : "unexpected argument '" + arg + "'";
      return std::nullopt;
    }
    std::string value;
    // "--fps=" gives an empty value, which apply then judges; a value after '=' never consumes the
    // next argument.
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken even when it starts with '-', so "--title -x" sets the title to
      // -x.
      value = args[++i];
    } else {
      error = "option '" + arg + "' needs a value";
      return std::nullopt;
    }
    // The first bad value ends parsing, and the options applied so far are discarded with it.
    if (!apply(options, name, value, error)) return std::nullopt;
  }
  return options;
}

std::string programVersion() { return std::string("qev-simhost ") + QEV_VERSION; }

std::string_view programUsage() {
  // QEV_GAUGE_MODULE_FILE is joined in as an adjacent string literal, so it must expand to one.
  // The returned view refers to static text.
  return "usage: qev-simhost [options]\n"
         "Loads a gauge module as the flight-simulator host would and runs its gauges\n"
         "frame by frame. An option's value is the next argument or follows '='\n"
         "(--fps 30 or --fps=30).\n"
         "  --module PATH      the gauge module (default: Gauges/" QEV_GAUGE_MODULE_FILE
         " in the root)\n"
         R"(  --scenario FILE    run the commands of a scenario file
  --frames N         frames to run after the scenario (default 0)
  --trace FILE       write every effect of the module as JSON Lines (FILE -:
                     to standard output; what the host prints goes to
                     standard error then)
  --wav FILE         write the mixed sound output as a WAV file (FILE -: to
                     standard output, as for --trace; not both there)
  --host p3d4|fsx    the host the module sees (default p3d4): p3d4 is
                     Prepar3D.exe 4.5.14.34698, fsx is fsx.exe 10.0.61637.0;
                     qev-simhost plays it, so the root needs no such file
  --documents DIR    the Documents folder the module sees (default: Documents
                     in the root)
  --fps N            frames per simulated second (default 60)
  --root DIR         the host's folder, the working directory (default: current)
  --title TEXT       the aircraft title the host reports
  --gauges A,B,...   the gauges the panel places, in order (default: all)
  --help             print this help and exit
  --version          print the version and exit
Exit status: 0 every expect held, 1 an expect failed or the module failed to
write a state file, 2 bad command line, scenario or module, or an output that
cannot be written; 130 or 143 when stopped by SIGINT or SIGTERM (the outputs
are complete).
)";
}

}  // namespace simhost
