// qxcal: the QX-Morlan Calendar at a Linux terminal.
#include "launch/launch.h"

int main(int argc, char** argv) { return qx::launch(argc, argv); }
