// The quillmere program: the game, the headless batch simulator and the developer's toolbox in one.
#include <cstdio>

int main(int argc, char** argv) {
    std::fprintf(stderr, "quillmere: the runtime is not assembled yet\n");
    return 1;
}
