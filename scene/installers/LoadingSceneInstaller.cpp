// The loading scene's installer registers itself with its header.
#include "scene/installers/LoadingSceneInstaller.h"
