#pragma once

#include <QWidget>

#include <type_traits>
#include <utility>

// The status bar and the send page grow their operations separately from the windows that call
// them. These helpers make such a call only when the callee's class offers it, so each side builds
// on its own; once both are in place every call below is an ordinary call.
//
// A call is a generic lambda whose return type names the operation through decltype, for example
//     CallIfOffered(bar, [](auto* b) -> decltype(b->StopUpdateStatusBar()) { b->StopUpdateStatusBar(); });
// When the operation is missing the lambda is not invocable and nothing is called.

template <typename T, typename Call> void CallIfOffered(T* object, Call&& call)
{
    if constexpr (std::is_invocable_v<Call, T*>) {
        if (object)
            std::forward<Call>(call)(object);
    }
}

// As above for a call that answers; gives `fallback` when the operation is missing or the object is null.
template <typename R, typename T, typename Call> R CallIfOffered(T* object, R fallback, Call&& call)
{
    if constexpr (std::is_invocable_v<Call, T*>) {
        if (object)
            return std::forward<Call>(call)(object);
    }
    return fallback;
}

// Builds a child widget with (parent, extra...) when its class has that constructor, else with (parent).
template <typename T, typename... Extra> T* MakeChild(QWidget* parent, Extra... extra)
{
    if constexpr (std::is_constructible_v<T, QWidget*, Extra...>)
        return new T(parent, extra...);
    else
        return new T(parent);
}
