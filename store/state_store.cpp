#include "store/state_store.h"

void StateStore::install() {}
void StateStore::update() {}
void StateStore::kill() {}

StateStore& stateStore() {
  static StateStore store;
  return store;
}
