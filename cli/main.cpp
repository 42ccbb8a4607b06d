/*
 * Passes the arguments after the program name to RunCli, whose result becomes the exit status.
 */
#include <iostream>

#include "commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return talvex::RunCli(args, std::cin, std::cout, std::cerr);
}
