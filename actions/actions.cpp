#include "actions/actions.h"

// Placeholders until the actions are built: none has an effect.
int exitHostAction() { return 0; }
int shutdownAction() { return 0; }
int rebootAction() { return 0; }
int logoffAction() { return 0; }
int standbyAction() { return 0; }
int hibernateAction() { return 0; }
