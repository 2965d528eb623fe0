// A library that carries the module's file name, so a test can load it and
// see the module folder found from the loaded library's own path.
extern "C" int qevModuleNameStub() { return 0; }
