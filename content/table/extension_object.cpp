/*
 * Hands out a row's unknown fields through protobuf reflection; with createIfMissing false, a row
 * without any is left unmodified.
 */
#include "content/table/extension_object.h"

namespace pb {

google::protobuf::UnknownFieldSet* GetExtensionObject(google::protobuf::Message& row, bool createIfMissing) {
  const google::protobuf::Reflection* reflection = row.GetReflection();
  if (!createIfMissing && reflection->GetUnknownFields(row).empty()) return nullptr;
  return reflection->MutableUnknownFields(&row);
}

}  // namespace pb
