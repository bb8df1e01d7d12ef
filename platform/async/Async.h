// Everything a game coroutine needs: tasks, completion sources, when-all, waits on the frame
// loop, engine operations and the worker thread.
#pragma once

#include "platform/async/CompletionSource.h"
#include "platform/async/Operation.h"
#include "platform/async/Task.h"
#include "platform/async/Threads.h"
#include "platform/async/Waits.h"
#include "platform/async/WhenAll.h"
