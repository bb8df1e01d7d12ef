// The loading scene's installer registers itself with its header.
#include "boot/installers/LoadingSceneInstaller.h"
