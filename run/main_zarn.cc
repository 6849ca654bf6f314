/*
 * Starts the run as kZarn; its result becomes the exit status.
 */
#include "run/edition.h"

int main(int argc, char** argv) { return zarn::Run(argc, argv, zarn::kZarn); }
