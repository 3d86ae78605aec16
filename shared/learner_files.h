// The learner's file names now live with the other learner facts in shared/learner.h; this
// header stays only for work begun before the move.
#pragma once

#include "shared/learner.h"
