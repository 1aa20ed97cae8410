#pragma once

// Foundation's functions about the user of the process.

#include "platform/objc/Types.h"

// The account's login name, autoreleased.
id NSUserName();
// The account's full name (the first field of its GECOS entry), autoreleased; the login name when
// the account records none.
id NSFullUserName();
