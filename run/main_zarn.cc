#include "run/edition.h"

int main(int argc, char** argv) { zarn::Run(argc, argv, zarn::kZarn); }
