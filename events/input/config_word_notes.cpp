/*
 * Builds the notes for the words of an axis or key line that the reader ignores or takes without
 * effect; it never changes what the reader stores. In an axis line, word 0 is the binding, word 1
 * its input and word 2 the invert word. A key line holds only the binding and its key. Each word
 * yields at most one note, and noteWordsAfter adds one for every word past the last one the line
 * holds.
 */
#include "events/input/config_word_notes.h"

#include "platform/simconnect/input_definition.h"

namespace events {

namespace {

constexpr std::size_t kInputWord = 1;
constexpr std::size_t kInvertWord = 2;
// Compared byte for byte, so "true" or "TRUE" does not invert.
constexpr const char* kInvertText = "True";

std::string quoted(const std::string& word) { return "\"" + word + "\""; }

// An empty result means the input is a joystick axis and no note is made.
std::string notAnAxis(const std::string& name, const std::string& input) {
  using simconnect_input::InputKind;
  const auto check = simconnect_input::checkInputDefinition(input);
  std::string what;
  switch (check.kind) {
    case InputKind::kJoystickAxis: return {};
    case InputKind::kKey: what = " is a key, not a joystick axis"; break;
    case InputKind::kJoystickButton: what = " is a joystick button, not an axis"; break;
    case InputKind::kNone:
      what = " is no input a keyboard or joystick has (" + check.fault + ")";
      break;
  }
  return quoted(input) + what +
         ": an axis line binds a joystick axis (\"joystick:0:slider\", \"joystick:1:zaxis\"); " +
         quoted(name) + " is bound to it, and nothing moves it";
}

void noteWordsAfter(std::vector<std::string>& notes, const std::vector<std::string>& words,
                    std::size_t lastRead, const std::string& lineHolds) {
  // For an axis line (lastRead 2), every word from index 3 on is noted; a shorter line gives none.
  for (std::size_t i = lastRead + 1; i < words.size(); ++i)
    notes.push_back(quoted(words[i]) + " is not understood: " + lineHolds +
                    "; the word is passed over");
}

}  // namespace

std::vector<std::string> axisLineWordNotes(const std::vector<std::string>& words) {
  std::vector<std::string> notes;
  if (words.size() > kInputWord) {
    std::string note = notAnAxis(words[0], words[kInputWord]);
    if (!note.empty()) notes.push_back(std::move(note));
  }
  // Example: "Elevator_Trim joystick:0:slider true x" notes "true" here and "x" just below.
  if (words.size() > kInvertWord && words[kInvertWord] != kInvertText)
    notes.push_back(quoted(words[kInvertWord]) + " is not understood: only \"" + kInvertText +
                    "\", in this letter case, inverts the axis; " + quoted(words[0]) +
                    " is not inverted");
  noteWordsAfter(notes, words, kInvertWord,
                 "an axis line holds the binding, its joystick axis and \"True\"");
  return notes;
}

std::vector<std::string> keyLineWordNotes(const std::vector<std::string>& words) {
  std::vector<std::string> notes;
  noteWordsAfter(notes, words, kInputWord, "a key line holds the binding and its key");
  return notes;
}

}  // namespace events
