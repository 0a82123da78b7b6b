#pragma once
// The built-in module "pb": protocol buffers for scripts, by reflection over descriptors
// the script hands in.
//   pb.load(bytes)            adds the files of a serialised FileDescriptorSet (as written
//                             by protoc --descriptor_set_out --include_imports); true
//   pb.encode(name, table)    -> bytes of the message type `name` (full name, "pkg.Msg")
//   pb.decode(name, bytes)    -> table
// Tables use field names. Repeated fields are arrays, map fields tables, enums their value
// names (numbers are accepted too), nested messages tables; 64-bit integers are numbers,
// or decimal text beyond 2^53 where a number would lose digits. Decoding leaves out
// singular fields that are not present on the wire. Errors are Lua errors naming the
// message, the field and the fault. Each environment has its own descriptors.

struct lua_State;

namespace content {

int OpenPb(lua_State* L);

}  // namespace content
