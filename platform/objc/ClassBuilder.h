#pragma once

// Defines a stand-in class in a few lines: C++ storage for its instances and methods from ordinary
// typed functions, whose type encodings are derived from their signatures.
//
//     struct Point { double x = 0, y = 0; };
//     static objc::Ivars<Point> s_point;
//
//     objc::ClassBuilder("NSFoo", "NSObject")
//         .storage(s_point)
//         .method("x", [](id self, SEL) { return s_point(self).x; })
//         .method("setX:", [](id self, SEL, double x) { s_point(self).x = x; })
//         .classMethod("foo", [](id cls, SEL) -> id { ... })
//         .registerClass();
//
// Storage is constructed when an instance is allocated and destroyed when it is deallocated;
// subclasses, including those made at run time, inherit it at the same offset.

#include "platform/objc/Runtime.h"

#include <cstddef>
#include <new>
#include <string_view>
#include <type_traits>

namespace objc {

template <class T> class Ivars {
public:
    T& operator()(id self) const {
        return *std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(self) + m_offset));
    }

private:
    friend class ClassBuilder;
    std::size_t m_offset = 0;
};

class ClassBuilder {
public:
    // Starts a new class; `superclass` is null for a root class.
    ClassBuilder(const char* name, const char* superclass);
    // Adds methods to a class that exists already (as a category does).
    static ClassBuilder extend(const char* name);

    template <class T> ClassBuilder& storage(Ivars<T>& ivars) {
        static_assert(alignof(T) <= 16);
        ivars.m_offset = addStorage(
            sizeof(T), alignof(T), [](void* place) { new (place) T(); },
            [](void* place) { static_cast<T*>(place)->~T(); });
        return *this;
    }

    // Defines (or redefines) an instance method. `types` overrides the derived encoding.
    template <class F>
    ClassBuilder& method(std::string_view selector, F function, const char* types = nullptr) {
        define(m_class, selector, detail::typedImp(+function), types);
        return *this;
    }

    template <class F>
    ClassBuilder& classMethod(std::string_view selector, F function, const char* types = nullptr) {
        define(object_getClass(m_class), selector, detail::typedImp(+function), types);
        return *this;
    }

    ClassBuilder& conforms(const char* protocol);

    // Registers a new class (a class that existed is returned as it is).
    Class registerClass();
    Class cls() const { return m_class; }

private:
    explicit ClassBuilder(Class existing);
    std::size_t addStorage(std::size_t size, std::size_t alignment, void (*construct)(void*),
                           void (*destroy)(void*));
    static void define(Class cls, std::string_view selector, const detail::TypedImp& imp, const char* types);

    Class m_class;
    bool m_isNew;
};

// Declares a protocol (and the protocols it adopts) if it does not exist yet.
Protocol* declareProtocol(const char* name, std::initializer_list<const char*> adopted = {});

} // namespace objc
