/*
 * Hands the arguments after the program name, with standard output and standard error, to
 * upgrade_cli::Run and returns its result as the exit code.
 */
#include "upgrade_cli.h"

int main(int argc, char** argv)
{
    return upgrade_cli::Run(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
