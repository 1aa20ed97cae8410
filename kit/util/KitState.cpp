#include "kit/util/KitState.h"

namespace KIVO {

bool operatingSystemisAtLeastBigSur = false;
bool operatingSystemisAtLeastMojave = false;

} // namespace KIVO
