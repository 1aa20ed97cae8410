// Rectangles are standardised before they are measured or combined, as CoreGraphics does, so a
// rectangle with a negative width covers the same area as its mirror.

#include "platform/cocoa/coregraphics/CGGeometry.h"

#include <algorithm>
#include <cmath>

bool CGRectIsNull(CGRect rect) {
    return std::isinf(rect.origin.x) || std::isinf(rect.origin.y);
}

bool CGRectIsEmpty(CGRect rect) {
    return CGRectIsNull(rect) || rect.size.width == 0 || rect.size.height == 0;
}

CGRect CGRectStandardize(CGRect rect) {
    if (CGRectIsNull(rect))
        return rect;
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

CGFloat CGRectGetMinX(CGRect rect) {
    return CGRectStandardize(rect).origin.x;
}
CGFloat CGRectGetMinY(CGRect rect) {
    return CGRectStandardize(rect).origin.y;
}
CGFloat CGRectGetMaxX(CGRect rect) {
    CGRect r = CGRectStandardize(rect);
    return r.origin.x + r.size.width;
}
CGFloat CGRectGetMaxY(CGRect rect) {
    CGRect r = CGRectStandardize(rect);
    return r.origin.y + r.size.height;
}
CGFloat CGRectGetMidX(CGRect rect) {
    CGRect r = CGRectStandardize(rect);
    return r.origin.x + r.size.width / 2;
}
CGFloat CGRectGetMidY(CGRect rect) {
    CGRect r = CGRectStandardize(rect);
    return r.origin.y + r.size.height / 2;
}
CGFloat CGRectGetWidth(CGRect rect) {
    return std::fabs(rect.size.width);
}
CGFloat CGRectGetHeight(CGRect rect) {
    return std::fabs(rect.size.height);
}

CGRect CGRectInset(CGRect rect, CGFloat dx, CGFloat dy) {
    CGRect r = CGRectStandardize(rect);
    if (CGRectIsNull(r) || r.size.width < 2 * dx || r.size.height < 2 * dy)
        return CGRectNull;
    return CGRectMake(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}

CGRect CGRectOffset(CGRect rect, CGFloat dx, CGFloat dy) {
    CGRect r = CGRectStandardize(rect);
    if (CGRectIsNull(r))
        return r;
    return CGRectMake(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}

CGRect CGRectIntersection(CGRect a, CGRect b) {
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectNull;
    CGFloat minX = std::max(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat minY = std::max(CGRectGetMinY(a), CGRectGetMinY(b));
    CGFloat maxX = std::min(CGRectGetMaxX(a), CGRectGetMaxX(b));
    CGFloat maxY = std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
    if (maxX < minX || maxY < minY)
        return CGRectNull;
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectUnion(CGRect a, CGRect b) {
    if (CGRectIsNull(a))
        return CGRectStandardize(b);
    if (CGRectIsNull(b))
        return CGRectStandardize(a);
    CGFloat minX = std::min(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat minY = std::min(CGRectGetMinY(a), CGRectGetMinY(b));
    return CGRectMake(minX, minY, std::max(CGRectGetMaxX(a), CGRectGetMaxX(b)) - minX,
                      std::max(CGRectGetMaxY(a), CGRectGetMaxY(b)) - minY);
}

bool CGRectContainsPoint(CGRect rect, CGPoint point) {
    return !CGRectIsNull(rect) && point.x >= CGRectGetMinX(rect) && point.x < CGRectGetMaxX(rect) &&
           point.y >= CGRectGetMinY(rect) && point.y < CGRectGetMaxY(rect);
}

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty) {
    return CGAffineTransform { a, b, c, d, tx, ty };
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) {
    return CGAffineTransform { 1, 0, 0, 1, tx, ty };
}

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) {
    return CGAffineTransform { sx, 0, 0, sy, 0, 0 };
}

CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle) {
    CGFloat cosine = std::cos(angle);
    CGFloat sine = std::sin(angle);
    return CGAffineTransform { cosine, sine, -sine, cosine, 0, 0 };
}

CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2) {
    return CGAffineTransform { t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
                               t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
                               t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty };
}

CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty) {
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy) {
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle) {
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t) {
    CGFloat determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0 || !std::isfinite(determinant))
        return t;
    CGFloat a = t.d / determinant;
    CGFloat b = -t.b / determinant;
    CGFloat c = -t.c / determinant;
    CGFloat d = t.a / determinant;
    return CGAffineTransform { a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d) };
}

bool CGAffineTransformIsIdentity(CGAffineTransform t) {
    return t == CGAffineTransformIdentity;
}

bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2) {
    return t1 == t2;
}

CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t) {
    return CGPointMake(t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty);
}

CGSize CGSizeApplyAffineTransform(CGSize size, CGAffineTransform t) {
    return CGSizeMake(t.a * size.width + t.c * size.height, t.b * size.width + t.d * size.height);
}

CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t) {
    if (CGRectIsNull(rect))
        return rect;
    CGRect r = CGRectStandardize(rect);
    CGPoint corners[] = { CGPointApplyAffineTransform(r.origin, t),
                          CGPointApplyAffineTransform(CGPointMake(CGRectGetMaxX(r), r.origin.y), t),
                          CGPointApplyAffineTransform(CGPointMake(r.origin.x, CGRectGetMaxY(r)), t),
                          CGPointApplyAffineTransform(CGPointMake(CGRectGetMaxX(r), CGRectGetMaxY(r)), t) };
    CGFloat minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CGPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}
