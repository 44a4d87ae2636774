#include "app/AppMain.h"

int main(int argc, char** argv) { return zob::RunProgram(argc, argv, zob::BuildProfile::Older()); }
