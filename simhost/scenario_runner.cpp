#include "simhost/scenario_runner.h"

#include <cstdint>
#include <string>
#include <vector>

#include "simhost/compare_op.h"
#include "simhost/number_text.h"
#include "simhost/stop_signal.h"

namespace simhost {
namespace {

const std::string& optionalText(const Command& command, std::size_t index) {
  static const std::string none;
  return index < command.args.size() ? command.args[index].text : none;
}

// "NAME OP VALUE", as the scenario wrote them.
std::string expectText(const Command& command) {
  const auto& a = command.args;
  return a[0].text + ' ' + a[1].text + ' ' + a[2].text;
}

}  // namespace

void ScenarioRunner::run(const Scenario& scenario) {
  for (const auto& command : scenario.commands) {
    if (stopSignal() != 0) return;
    run(command);
  }
}

// The parser has checked every argument's form and range.
void ScenarioRunner::run(const Command& command) {
  const auto& a = command.args;
  if (auto* trace = host_.trace()) trace->scenarioLine(command.file, command.line, command.text);
  switch (command.kind) {
    case CommandKind::Frames: host_.runFrames(static_cast<std::uint64_t>(a[0].number)); break;
    case CommandKind::Set: host_.setNamedVariable(a[0].text, a[1].number); break;
    case CommandKind::SimVar:
      checkKnown(command);
      host_.setSimVar(a[0].text, a[1].text, static_cast<std::int32_t>(a[2].number), a[3].number);
      break;
    case CommandKind::Event:
      checkKnown(command);
      // Negative data stand for their 32-bit two's complement, as axis
      // positions are sent.
      host_.controlEvent(a[0].text,
                         static_cast<std::uint32_t>(static_cast<std::int64_t>(a[1].number)));
      break;
    case CommandKind::Input:
      checkKnown(command);
      if (isAxisValue(command))
        host_.moveAxis(a[0].text, static_cast<std::int32_t>(a[1].number));
      else
        host_.input(a[0].text, a[1].text == "down");
      break;
    case CommandKind::System:
      checkKnown(command);
      host_.systemEvent(a[0].text, optionalText(command, 1));
      break;
    case CommandKind::State: host_.systemState(a[0].text, a[1].text); break;
    case CommandKind::ClientData: host_.clientData(a[0].text, a[1].text); break;
    case CommandKind::Weather: host_.weather(a[0].text); break;
    case CommandKind::Clock: host_.jumpClock(a[0].number); break;
    case CommandKind::Title: host_.setAircraftTitle(a[0].text); break;
    case CommandKind::Link: host_.setLink(a[0].text == "up", optionalText(command, 1)); break;
    case CommandKind::Kill:
      settleKnownNames();
      host_.kill();
      break;
    case CommandKind::Install: host_.install(); break;
    case CommandKind::Expect: expect(command); break;
    case CommandKind::Module:
      host_.declareModuleExport(a[0].text, a[1].text, static_cast<std::int32_t>(a[2].number));
      break;
    case CommandKind::Print:
      checkRegistered(command);
      out_ << a[0].text << " = " << formatNumber(host_.namedVariable(a[0].text)) << '\n';
      break;
  }
}

// A misspelt name would otherwise pass or fail silently against 0.
bool ScenarioRunner::checkRegistered(const Command& command) {
  const std::string& name = command.args[0].text;
  if (host_.isRegistered(name)) return true;
  err_ << command.where() << ": \"" << name
       << "\" is not registered by the module or the scenario; it reads 0\n";
  return false;
}

bool ScenarioRunner::nameKnown(const Command& command) const {
  const std::string& name = command.args[0].text;
  switch (command.kind) {
    case CommandKind::Event: return host_.knowsEvent(name);
    case CommandKind::SimVar: return host_.knowsSimVar(name);
    case CommandKind::System: return host_.knowsSystemEvent(name);
    case CommandKind::Input: return host_.knowsInput(name);
    case CommandKind::Expect: return host_.isRegistered(name);
    default: return true;
  }
}

// Clients map events and inputs, and the module looks variables up, when
// they come to need them, which may be after the scenario named them: a
// name is reported only when nobody knew it then, before a later `kill`, or
// at the end of the run.
void ScenarioRunner::checkKnown(const Command& command) {
  if (!nameKnown(command)) unknownNames_.push_back(command);
}

// The host keeps nothing of a client the unload closes: what the module's
// clients came to know since a line ran counts now, before they close.
void ScenarioRunner::settleKnownNames() {
  std::erase_if(unknownNames_, [this](const Command& command) { return nameKnown(command); });
}

void ScenarioRunner::reportUnknownNames() {
  for (const Command& command : unknownNames_) {
    if (nameKnown(command)) continue;
    const std::string name = "\"" + command.args[0].text + "\"";
    if (command.kind == CommandKind::Expect) {
      ++failedExpects_;
      err_ << command.where() << ": expect failed: " << expectText(command) << ", " << name
           << " was never registered by the module or the scenario\n";
      continue;
    }
    err_ << command.where() << ": ";
    switch (command.kind) {
      case CommandKind::Event:
        err_ << "no client mapped the event " << name << " and the host does not carry it out";
        break;
      case CommandKind::SimVar:
        err_ << "neither the module nor the host read the simulation variable " << name;
        break;
      case CommandKind::System: err_ << "no client subscribed to the system event " << name; break;
      default: err_ << "no client mapped the input " << name; break;
    }
    err_ << "; it reached no one\n";
  }
  unknownNames_.clear();
}

// An expect on a name nobody has registered yet reads 0. Should that hold,
// the verdict waits for the end of the run: a name still unregistered then
// is misspelt, or the module never made it, and the expect fails.
void ScenarioRunner::expect(const Command& command) {
  const auto& a = command.args;
  const bool registered = checkRegistered(command);
  const double actual = host_.namedVariable(a[0].text);
  const bool held = compare(*compareOpNamed(a[1].text), actual, a[2].number);
  if (auto* trace = host_.trace())
    trace->expectResult(a[0].text, a[1].text, a[2].number, actual, held);
  if (held) {
    if (!registered) unknownNames_.push_back(command);
    return;
  }
  ++failedExpects_;
  err_ << command.where() << ": expect failed: " << expectText(command) << ", actual "
       << formatNumber(actual) << '\n';
}

}  // namespace simhost
