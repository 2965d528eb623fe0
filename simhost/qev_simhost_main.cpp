// qev-simhost: loads a gauge module as the flight-simulator host would and
// drives its gauges frame by frame. See the README's "The stand-in host".
#include "simhost/simhost_program.h"

int main(int argc, char** argv) { return simhost::simHostMain(argc, argv); }
