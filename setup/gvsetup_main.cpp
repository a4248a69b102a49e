/*
 * Starts the host layer, runs the setup loop and ends with its status.
 */
#include "host/program.h"
#include "setup/setup.h"

int main(int argc, char** argv) {
    host::Start(argc, argv);
    gvsetup::Setup s;
    const int status = gvsetup::Run(s);
    host::End(status);
}
