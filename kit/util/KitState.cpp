#include "kit/util/KitState.h"

namespace KIVO {

bool pinstripesShouldDraw = false;
SEL appearanceFunctionSelector = nullptr;

} // namespace KIVO
