// A store with one entry of every kind, for the seeds of the NameValue fuzz
// targets. Only fuzz targets include this header.
#pragma once

#include "client/core/namevalue/namevalue.h"

inline NameValue NameValueFuzzSampleStore() {
    NameValue store;
    store.SetNone(u"none");
    store.SetBool(u"bool", true);
    store.SetInt32(u"i32", -7);
    store.SetUInt32(u"u32", 4000000000u);
    store.SetInt64(u"i64", -5000000000ll);
    store.SetUInt64(u"u64", 18000000000000000000ull);
    store.SetFloat(u"f", 1.5f);
    store.SetDouble(u"d", -2.25);
    store.SetString(u"s", "narrow");
    store.SetWString(u"w", u"wide \u20AC");
    store.SetBlob(u"b", "\x00\x01\xFF", 3);
    NameValueEntry time;
    time.SetIdentifier(1234567890);
    store.SetEntry(u"group.t", time);
    store.FindOrAdd(u"group.bad").SetInvalid();
    return store;
}
