#pragma once

#include "base/log.h"
#include "base/type_name.h"

/// Copies of data assets, for users who change them.
class DataAssetExtension {
public:
    /// A full copy, name and all. A missing source is logged and gives a default asset.
    template <class Asset>
    static Asset Clone(const Asset* source) {
        if (source) return *source;
        Velmor::Log::Error("Data asset was null. Returning default {0} object.", Velmor::ShortTypeName(typeid(Asset)));
        return Asset{};
    }
};
