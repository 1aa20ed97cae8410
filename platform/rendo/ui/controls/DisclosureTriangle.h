#pragma once

// The triangle that opens and closes what lies below it: pointing to the side while closed, down
// while open. A click flips Value and raises Action; Value set by code raises nothing. Its Handle is
// an NSButton of the disclosure bezel.

#include "platform/rendo/ui/controls/HostedControl.h"

class QToolButton;

namespace rendo {

class DisclosureTriangle : public HostedControl {
public:
    enum class Facings { Right, Left };

    Event<void(), DisclosureTriangle> Action { this, "Action" };

    DisclosureTriangle();

    // True while open (pointing down).
    bool Value() const { return m_value; }
    void setValue(bool value);
    // Which side the closed triangle points to.
    Facings Facing() const { return m_facing; }
    void setFacing(Facings facing);

protected:
    virtual void onAction() { Action.raise(); }

private:
    QToolButton* triangle() const;
    void showValue();

    bool m_value { false };
    Facings m_facing { Facings::Right };
};

} // namespace rendo
