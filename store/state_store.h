// The "storage" gauge: keeps the aircraft's state from one run to the next.
#pragma once

class StateStore {
 public:
  void install();
  void update();
  void kill();
};

StateStore& stateStore();
