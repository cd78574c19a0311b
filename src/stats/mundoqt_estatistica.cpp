#include "mundoqt.h"

// Placeholder until the statistics are built.
void MundoQT::estatistica() {}
