#pragma once
// The extension holder of a table row: the fields a row carries that its type does not
// know, kept as they were read and never interpreted.

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

namespace pb {

// The row's holder of unknown fields; null when it holds none and createIfMissing is
// false.
google::protobuf::UnknownFieldSet* GetExtensionObject(google::protobuf::Message& row, bool createIfMissing);

}  // namespace pb
