#include "view/mundoqt.h"
