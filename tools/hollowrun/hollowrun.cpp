// hollowrun: stands in for another program. Placed under that program's name, it reports the
// name it was started under and succeeds, without doing anything else. All arguments are ignored.

#include <cstdio>

int main(int argc, char** argv)
{
    // A launcher may pass an empty argument vector; the line is then printed with an empty name.
    const char* invocationName = (argc > 0 && argv[0] != nullptr) ? argv[0] : "";
    std::printf("Just pretending to run '%s'\n", invocationName);
    return 0;
}
