/*
 * Forwards each listener call to the std::function slot for the same event, so a window fills in
 * only the slots it needs. A slot left empty is tested and skipped, because calling an empty
 * std::function throws std::bad_function_call. The slots are public members, so they can be set or
 * replaced at any time after construction.
 */
#pragma once

#include "sim/core/EnterDataListener.h"

#include <functional>
#include <string>

namespace kivosim {

// An EnterDataListener made of functions, for a window that would rather hand over a few lambdas than derive.
struct EnterDataHooks final : EnterDataListener {
    std::function<void(int, const std::string&)> onRegisterWritten;
    std::function<void(int, const std::string&)> onLabelChanged;
    std::function<void()> onPrescalerCleared;
    std::function<void()> onOptionWritten;
    std::function<void(int)> onShowRamPage;
    std::function<bool()> pageSound;
    std::function<void(bool)> onDialogClosed;

    void registerWritten(int row, const std::string& text) override
    {
        if (onRegisterWritten) {
            onRegisterWritten(row, text);
        }
    }
    void labelChanged(int row, const std::string& name) override
    {
        if (onLabelChanged) {
            onLabelChanged(row, name);
        }
    }
    void prescalerCleared() override
    {
        if (onPrescalerCleared) {
            onPrescalerCleared();
        }
    }
    void optionWritten() override
    {
        if (onOptionWritten) {
            onOptionWritten();
        }
    }
    void showRamPage(int page) override
    {
        if (onShowRamPage) {
            onShowRamPage(page);
        }
    }
    // An empty slot answers false, as the base class does; the short-circuit keeps the empty
    // function from being called.
    bool pageSoundWanted() const override { return pageSound && pageSound(); }
    void dialogClosed(bool accepted) override
    {
        if (onDialogClosed) {
            onDialogClosed(accepted);
        }
    }
};

} // namespace kivosim
