#include "bridge/core/OSVersionFlags.h"

namespace KIVO {

bool operatingSystemisAtLeastBigSur = false;
bool operatingSystemisAtLeastMojave = false;

} // namespace KIVO
