// Lattix entry point: reads the command line, picks a backend, builds the scene and runs the loop.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("Lattix");
    return 0;
}
