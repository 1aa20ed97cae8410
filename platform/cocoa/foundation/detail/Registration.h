#pragma once

// Each family registers its classes in one function; FoundationClasses.cpp calls them in an order
// where every superclass comes before its subclasses.

namespace cocoa::detail {

void registerObjectAdditions();
void registerValueClass();
void registerNumberClasses();
void registerNullClass();
void registerStringClass();
void registerMutableStringClass();
void registerDataClasses();
void registerArrayClasses();
void registerDictionaryClasses();
void registerDateClass();
void registerErrorClass();

} // namespace cocoa::detail
