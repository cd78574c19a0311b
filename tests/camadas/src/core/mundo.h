#include "core/mundo.h"
#include "app/mainwindow.h"
