// A shared library that is no gauge module: it exports no Linkage.
extern "C" int simhostNotAGauge() { return 0; }
