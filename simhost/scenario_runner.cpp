#include "simhost/scenario_runner.h"

#include <cstdint>

#include "simhost/compare_op.h"
#include "simhost/number_text.h"
#include "simhost/stop_signal.h"

namespace simhost {
namespace {

const std::string& optionalText(const Command& command, std::size_t index) {
  static const std::string none;
  return index < command.args.size() ? command.args[index].text : none;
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
    case CommandKind::Kill: host_.kill(); break;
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
void ScenarioRunner::checkRegistered(const Command& command) {
  const std::string& name = command.args[0].text;
  if (host_.isRegistered(name)) return;
  err_ << command.where() << ": \"" << name
       << "\" is not registered by the module or the scenario; it reads 0\n";
}

// A name nobody on either side knows reaches no one: say so, as a misspelt
// name would otherwise change nothing unnoticed.
void ScenarioRunner::checkKnown(const Command& command) {
  const std::string quoted = "\"" + command.args[0].text + "\"";
  const std::string& name = command.args[0].text;
  std::string message;
  switch (command.kind) {
    case CommandKind::Event:
      if (host_.knowsEvent(name)) return;
      message = "no client mapped the event " + quoted + " and the host does not carry it out";
      break;
    case CommandKind::SimVar:
      if (host_.knowsSimVar(name)) return;
      message = "neither the module nor the host reads the simulation variable " + quoted;
      break;
    case CommandKind::System:
      if (host_.knowsSystemEvent(name)) return;
      message = "no client subscribed to the system event " + quoted;
      break;
    case CommandKind::Input:
      if (host_.knowsInput(name)) return;
      message = "no client mapped the input " + quoted;
      break;
    default: return;
  }
  err_ << command.where() << ": " << message << "; it reaches no one\n";
}

void ScenarioRunner::expect(const Command& command) {
  const auto& a = command.args;
  checkRegistered(command);
  const double actual = host_.namedVariable(a[0].text);
  const bool held = compare(*compareOpNamed(a[1].text), actual, a[2].number);
  if (auto* trace = host_.trace())
    trace->expectResult(a[0].text, a[1].text, a[2].number, actual, held);
  if (held) return;
  ++failedExpects_;
  err_ << command.where() << ": expect failed: " << a[0].text << ' ' << a[1].text << ' '
       << a[2].text << ", actual " << formatNumber(actual) << '\n';
}

}  // namespace simhost
