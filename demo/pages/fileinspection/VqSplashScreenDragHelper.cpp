#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"

VqSplashScreenDragHelper::VqSplashScreenDragHelper() = default;

void VqSplashScreenDragHelper::setInvertgradient(bool invert) {
    minvertgradient = invert;
    Invalidate(true);
}
