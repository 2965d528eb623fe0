#include "simhost/program_options.h"

#include <limits>

#include "platform/gauges/module_file.h"
#include "simhost/host_identity.h"
#include "simhost/number_text.h"

namespace simhost {
namespace {

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// Applies one option and its value; false, with the reason, when either is bad.
bool apply(ProgramOptions& options, const std::string& name, const std::string& value,
           std::string& error) {
  if (name == "--module") {
    options.module = value;
  } else if (name == "--frames") {
    auto n = parseInteger(value, 0, std::numeric_limits<std::uint32_t>::max());
    if (!n) return fail(error, "bad frame count \"" + value + "\"");
    options.frames = static_cast<std::uint64_t>(*n);
  } else if (name == "--scenario") {
    options.scenario = value;
  } else if (name == "--trace") {
    options.trace = value;
  } else if (name == "--wav") {
    options.wav = value;
  } else if (name == "--host") {
    if (!hostIdentityNamed(value)) return fail(error, "unknown host \"" + value + "\"");
    options.host = value;
  } else if (name == "--documents") {
    options.documents = value;
  } else if (name == "--fps") {
    auto n = parseInteger(value, 1, 1000);
    if (!n) return fail(error, "bad frame rate \"" + value + "\" (1 to 1000)");
    options.framesPerSecond = static_cast<unsigned>(*n);
  } else if (name == "--root") {
    options.root = value;
  } else if (name == "--title") {
    options.title = value;
  } else if (name == "--gauges") {
    options.gauges = splitList(value);
  } else {
    return fail(error, "unknown option " + name);
  }
  return true;
}

}  // namespace

std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
  ProgramOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      options.help = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = args[i].starts_with("--") ? "option " + args[i] + " needs a value"
                                        : "unexpected argument " + args[i];
      return std::nullopt;
    }
    if (!apply(options, args[i], args[i + 1], error)) return std::nullopt;
    ++i;
  }
  return options;
}

std::string_view programUsage() {
  return "usage: qev-simhost [options]\n"
         "  --module PATH      the gauge module (default: Gauges/" QEV_GAUGE_MODULE_FILE
         " in the root)\n"
         R"(  --scenario FILE    run the commands of a scenario file
  --frames N         frames to run after the scenario (default 0)
  --trace FILE       write every effect of the module as JSON Lines
  --wav FILE         write the mixed sound output as a WAV file
  --host p3d4|fsx    the host the module sees (default p3d4)
  --documents DIR    the Documents folder the module sees
  --fps N            frames per simulated second (default 60)
  --root DIR         the host's folder, the working directory (default: current)
  --title TEXT       the aircraft title the host reports
  --gauges A,B,...   the gauges the panel places, in order (default: all)
)";
}

}  // namespace simhost
