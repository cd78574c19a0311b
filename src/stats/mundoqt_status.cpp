#include "mundoqt.h"

// Placeholder until the status texts are built.
void MundoQT::updateStatus() {}
