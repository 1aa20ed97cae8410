#pragma once

// What the framework's buttons share: a caption and the Action event, raised through onAction.

#include "platform/rendo/ui/controls/HostedControl.h"

class QAbstractButton;

namespace rendo {

class ButtonControl : public HostedControl {
public:
    Event<void(), ButtonControl> Action { this, "Action" };

    String Caption() const;
    void setCaption(const String& caption);

protected:
    explicit ButtonControl(QAbstractButton* button);

    QAbstractButton* button() const;
    virtual void onAction() { Action.raise(); }
};

} // namespace rendo
