/*
 * Starts the host, runs the utility, and ends with its status.
 */
#include "host/program.h"
#include "taglines/motto.h"

int main(int argc, char** argv) {
    host::Start(argc, argv);
    gvmotto::Motto m;
    const int status = gvmotto::Run(m);
    host::End(status);
}
