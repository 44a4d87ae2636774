/*
 * Starts the program with the older build's profile and add-on parts.
 */
#include "app/AppMain.h"
#include "older/OlderBuild.h"

int main(int argc, char** argv) {
    return zob::RunProgram(argc, argv, zob::BuildProfile::Older(), zob::MakeOlderParts);
}
