#include "shell/ScriptDriver.h"

int main(int argc, char** argv) { return kelbo::RunGame(argc, argv); }
