#include "content/lua/lua_pb_module.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "content/lua/lua_env.h"

namespace content {

namespace {

namespace gpb = google::protobuf;

constexpr const char* kStateMeta = "pb.state";
constexpr int kMaxDepth = 100;
constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;  // numbers hold every integer up to here

struct PbState {
  gpb::DescriptorPool pool;
  gpb::DynamicMessageFactory factory{&pool};
};

class CollectErrors : public gpb::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element_name, const gpb::Message*,
                ErrorLocation, const std::string& message) override {
    if (!text.empty()) text += "; ";
    text += filename + ": " + element_name + ": " + message;
  }
  std::string text;
};

PbState& StateOf(lua_State* L) {
  return *static_cast<PbState*>(luaL_checkudata(L, lua_upvalueindex(1), kStateMeta));
}

int GcState(lua_State* L) {
  static_cast<PbState*>(luaL_checkudata(L, 1, kStateMeta))->~PbState();
  return 0;
}

[[noreturn]] void Fail(const gpb::FieldDescriptor* f, const std::string& what) {
  throw std::runtime_error("field '" + f->full_name() + "': " + what);
}

// Text fields must hold UTF-8, or the bytes would not decode again.
bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

std::string TypeName(lua_State* L, int idx) { return luaL_typename(L, idx); }

double CheckNumber(lua_State* L, int idx, const gpb::FieldDescriptor* f) {
  if (lua_type(L, idx) != LUA_TNUMBER) Fail(f, "expects a number, got a " + TypeName(L, idx));
  return lua_tonumber(L, idx);
}

template <class I>
I CheckInteger(lua_State* L, int idx, const gpb::FieldDescriptor* f) {
  if (lua_type(L, idx) == LUA_TSTRING) {
    // Decimal text carries 64-bit values a number cannot.
    const std::string s = lua_tostring(L, idx);
    std::size_t used = 0;
    try {
      if constexpr (std::numeric_limits<I>::is_signed) {
        long long v = std::stoll(s, &used);
        if (used == s.size() && v >= std::numeric_limits<I>::min() && v <= std::numeric_limits<I>::max())
          return static_cast<I>(v);
      } else {
        if (!s.empty() && s[0] != '-') {
          unsigned long long v = std::stoull(s, &used);
          if (used == s.size() && v <= std::numeric_limits<I>::max()) return static_cast<I>(v);
        }
      }
    } catch (const std::exception&) {
    }
    Fail(f, "'" + s + "' is not an integer in range");
  }
  const double d = CheckNumber(L, idx, f);
  const double lo = double(std::numeric_limits<I>::min());
  const double hiExclusive = std::ldexp(1.0, std::numeric_limits<I>::digits);
  if (std::floor(d) != d || d < lo || d >= hiExclusive)
    Fail(f, "expects an integer in range, got " + std::to_string(d));
  return static_cast<I>(d);
}

void TableToMessage(lua_State* L, int idx, gpb::Message& msg, int depth);

// The enum value for a name or number at idx.
int CheckEnum(lua_State* L, int idx, const gpb::FieldDescriptor* f) {
  const gpb::EnumDescriptor* e = f->enum_type();
  if (lua_type(L, idx) == LUA_TSTRING) {
    const gpb::EnumValueDescriptor* v = e->FindValueByName(lua_tostring(L, idx));
    if (!v) Fail(f, std::string("'") + lua_tostring(L, idx) + "' is not a value of " + e->full_name());
    return v->number();
  }
  const int n = CheckInteger<std::int32_t>(L, idx, f);
  // Proto2 enums are closed: only declared values.
  if (!e->FindValueByNumber(n) && e->file()->syntax() == gpb::FileDescriptor::SYNTAX_PROTO2)
    Fail(f, std::to_string(n) + " is not a value of " + e->full_name());
  return n;
}

void SetOne(lua_State* L, int idx, gpb::Message& msg, const gpb::FieldDescriptor* f, int depth) {
  const gpb::Reflection* r = msg.GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case gpb::FieldDescriptor::CPPTYPE_INT32: {
      auto v = CheckInteger<std::int32_t>(L, idx, f);
      rep ? r->AddInt32(&msg, f, v) : r->SetInt32(&msg, f, v);
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_INT64: {
      auto v = CheckInteger<std::int64_t>(L, idx, f);
      rep ? r->AddInt64(&msg, f, v) : r->SetInt64(&msg, f, v);
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_UINT32: {
      auto v = CheckInteger<std::uint32_t>(L, idx, f);
      rep ? r->AddUInt32(&msg, f, v) : r->SetUInt32(&msg, f, v);
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_UINT64: {
      auto v = CheckInteger<std::uint64_t>(L, idx, f);
      rep ? r->AddUInt64(&msg, f, v) : r->SetUInt64(&msg, f, v);
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_DOUBLE: {
      double v = CheckNumber(L, idx, f);
      rep ? r->AddDouble(&msg, f, v) : r->SetDouble(&msg, f, v);
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_FLOAT: {
      float v = static_cast<float>(CheckNumber(L, idx, f));
      rep ? r->AddFloat(&msg, f, v) : r->SetFloat(&msg, f, v);
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_BOOL: {
      if (!lua_isboolean(L, idx)) Fail(f, "expects a boolean, got a " + TypeName(L, idx));
      bool v = lua_toboolean(L, idx) != 0;
      rep ? r->AddBool(&msg, f, v) : r->SetBool(&msg, f, v);
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_ENUM: {
      int v = CheckEnum(L, idx, f);
      rep ? r->AddEnumValue(&msg, f, v) : r->SetEnumValue(&msg, f, v);
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_STRING: {
      if (lua_type(L, idx) != LUA_TSTRING) Fail(f, "expects a string, got a " + TypeName(L, idx));
      std::size_t len = 0;
      const char* s = lua_tolstring(L, idx, &len);
      std::string v(s, len);
      if (f->type() == gpb::FieldDescriptor::TYPE_STRING && !IsUtf8(v))
        Fail(f, "a string field needs valid UTF-8");
      rep ? r->AddString(&msg, f, std::move(v)) : r->SetString(&msg, f, std::move(v));
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_MESSAGE: {
      if (!lua_istable(L, idx)) Fail(f, "expects a table, got a " + TypeName(L, idx));
      gpb::Message* sub = rep ? r->AddMessage(&msg, f) : r->MutableMessage(&msg, f);
      TableToMessage(L, idx, *sub, depth + 1);
      break;
    }
  }
}

void SetMapEntries(lua_State* L, int idx, gpb::Message& msg, const gpb::FieldDescriptor* f, int depth) {
  const gpb::Descriptor* entry = f->message_type();
  const gpb::FieldDescriptor* keyField = entry->map_key();
  const gpb::FieldDescriptor* valueField = entry->map_value();
  lua_pushnil(L);
  while (lua_next(L, idx) != 0) {
    gpb::Message* e = msg.GetReflection()->AddMessage(&msg, f);
    const int top = lua_gettop(L);
    if (keyField->cpp_type() == gpb::FieldDescriptor::CPPTYPE_STRING) {
      if (lua_type(L, top - 1) != LUA_TSTRING) Fail(f, "map keys must be strings, got a " + TypeName(L, top - 1));
    }
    lua_pushvalue(L, top - 1);  // a copy, so that no conversion touches the iteration key
    SetOne(L, lua_gettop(L), *e, keyField, depth);
    lua_pop(L, 1);
    SetOne(L, top, *e, valueField, depth);
    lua_pop(L, 1);
  }
}

void TableToMessage(lua_State* L, int idx, gpb::Message& msg, int depth) {
  if (depth > kMaxDepth)
    throw std::runtime_error("messages nested deeper than " + std::to_string(kMaxDepth) +
                             " levels (a table that contains itself?)");
  luaL_checkstack(L, 6, "pb.encode");
  const gpb::Descriptor* d = msg.GetDescriptor();
  lua_pushnil(L);
  while (lua_next(L, idx) != 0) {
    const int value = lua_gettop(L);
    if (lua_type(L, value - 1) != LUA_TSTRING)
      throw std::runtime_error("message '" + d->full_name() + "': keys must be field names, got a " +
                               TypeName(L, value - 1));
    const std::string name = lua_tostring(L, value - 1);
    const gpb::FieldDescriptor* f = d->FindFieldByName(name);
    if (!f) throw std::runtime_error("message '" + d->full_name() + "' has no field '" + name + "'");
    if (f->is_map()) {
      if (!lua_istable(L, value)) Fail(f, "a map field expects a table, got a " + TypeName(L, value));
      SetMapEntries(L, value, msg, f, depth);
    } else if (f->is_repeated()) {
      if (!lua_istable(L, value)) Fail(f, "a repeated field expects an array, got a " + TypeName(L, value));
      const int n = static_cast<int>(lua_objlen(L, value));
      for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, value, i);
        SetOne(L, lua_gettop(L), msg, f, depth);
        lua_pop(L, 1);
      }
    } else {
      SetOne(L, value, msg, f, depth);
    }
    lua_pop(L, 1);
  }
}

void PushInt64(lua_State* L, std::int64_t v) {
  if (v >= -kExactLimit && v <= kExactLimit) {
    lua_pushnumber(L, double(v));
  } else {
    lua_pushstring(L, std::to_string(v).c_str());
  }
}

void PushUInt64(lua_State* L, std::uint64_t v) {
  if (v <= static_cast<std::uint64_t>(kExactLimit)) {
    lua_pushnumber(L, double(v));
  } else {
    lua_pushstring(L, std::to_string(v).c_str());
  }
}

void PushMessage(lua_State* L, const gpb::Message& msg);

// Pushes field f of msg (element i when repeated, i < 0 for singular).
void PushValue(lua_State* L, const gpb::Message& msg, const gpb::FieldDescriptor* f, int i) {
  const gpb::Reflection* r = msg.GetReflection();
  const bool rep = i >= 0;
  switch (f->cpp_type()) {
    case gpb::FieldDescriptor::CPPTYPE_INT32:
      lua_pushnumber(L, rep ? r->GetRepeatedInt32(msg, f, i) : r->GetInt32(msg, f));
      break;
    case gpb::FieldDescriptor::CPPTYPE_INT64: PushInt64(L, rep ? r->GetRepeatedInt64(msg, f, i) : r->GetInt64(msg, f)); break;
    case gpb::FieldDescriptor::CPPTYPE_UINT32:
      lua_pushnumber(L, rep ? r->GetRepeatedUInt32(msg, f, i) : r->GetUInt32(msg, f));
      break;
    case gpb::FieldDescriptor::CPPTYPE_UINT64:
      PushUInt64(L, rep ? r->GetRepeatedUInt64(msg, f, i) : r->GetUInt64(msg, f));
      break;
    case gpb::FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, f, i) : r->GetDouble(msg, f));
      break;
    case gpb::FieldDescriptor::CPPTYPE_FLOAT:
      lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, f, i) : r->GetFloat(msg, f));
      break;
    case gpb::FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, f, i) : r->GetBool(msg, f));
      break;
    case gpb::FieldDescriptor::CPPTYPE_ENUM: {
      const int n = rep ? r->GetRepeatedEnumValue(msg, f, i) : r->GetEnumValue(msg, f);
      if (const gpb::EnumValueDescriptor* v = f->enum_type()->FindValueByNumber(n)) {
        lua_pushstring(L, v->name().c_str());
      } else {
        lua_pushnumber(L, n);
      }
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_STRING: {
      std::string scratch;
      const std::string& s = rep ? r->GetRepeatedStringReference(msg, f, i, &scratch) : r->GetStringReference(msg, f, &scratch);
      lua_pushlstring(L, s.data(), s.size());
      break;
    }
    case gpb::FieldDescriptor::CPPTYPE_MESSAGE:
      PushMessage(L, rep ? r->GetRepeatedMessage(msg, f, i) : r->GetMessage(msg, f));
      break;
  }
}

void PushMessage(lua_State* L, const gpb::Message& msg) {
  luaL_checkstack(L, 6, "pb.decode");
  const gpb::Reflection* r = msg.GetReflection();
  const gpb::Descriptor* d = msg.GetDescriptor();
  lua_newtable(L);
  for (int fi = 0; fi < d->field_count(); ++fi) {
    const gpb::FieldDescriptor* f = d->field(fi);
    if (f->is_map()) {
      const int n = r->FieldSize(msg, f);
      if (n == 0) continue;
      lua_newtable(L);
      for (int i = 0; i < n; ++i) {
        const gpb::Message& e = r->GetRepeatedMessage(msg, f, i);
        PushValue(L, e, f->message_type()->map_key(), -1);
        PushValue(L, e, f->message_type()->map_value(), -1);
        lua_rawset(L, -3);
      }
    } else if (f->is_repeated()) {
      const int n = r->FieldSize(msg, f);
      if (n == 0) continue;
      lua_createtable(L, n, 0);
      for (int i = 0; i < n; ++i) {
        PushValue(L, msg, f, i);
        lua_rawseti(L, -2, i + 1);
      }
    } else {
      if (!r->HasField(msg, f)) continue;
      PushValue(L, msg, f, -1);
    }
    lua_setfield(L, -2, f->name().c_str());
  }
}

const gpb::Descriptor* FindType(PbState& s, const std::string& name, const char* fn) {
  const gpb::Descriptor* d = s.pool.FindMessageTypeByName(name);
  if (!d) throw std::runtime_error(std::string(fn) + ": unknown message type '" + name + "' (not loaded with pb.load)");
  return d;
}

int Load(lua_State* L) {
  std::size_t len = 0;
  const char* bytes = luaL_checklstring(L, 1, &len);
  return GuardedCFunction(L, [bytes, len](lua_State* L) {
    PbState& s = StateOf(L);
    gpb::FileDescriptorSet set;
    if (!set.ParseFromArray(bytes, static_cast<int>(len)))
      throw std::runtime_error("pb.load: the bytes are not a serialised FileDescriptorSet");
    for (const gpb::FileDescriptorProto& file : set.file()) {
      if (s.pool.FindFileByName(file.name())) continue;  // loaded before
      CollectErrors errors;
      if (!s.pool.BuildFileCollectingErrors(file, &errors))
        throw std::runtime_error("pb.load: cannot use '" + file.name() + "': " + errors.text);
    }
    lua_pushboolean(L, 1);
    return 1;
  });
}

int Encode(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  return GuardedCFunction(L, [&name](lua_State* L) {
    PbState& s = StateOf(L);
    const gpb::Descriptor* d = FindType(s, name, "pb.encode");
    std::unique_ptr<gpb::Message> msg(s.factory.GetPrototype(d)->New());
    try {
      TableToMessage(L, 2, *msg, 0);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("pb.encode '" + name + "': " + e.what());
    }
    std::string out;
    if (!msg->SerializeToString(&out))
      throw std::runtime_error("pb.encode '" + name + "': required fields are missing: " +
                               msg->InitializationErrorString());
    lua_pushlstring(L, out.data(), out.size());
    return 1;
  });
}

int Decode(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  std::size_t len = 0;
  const char* bytes = luaL_checklstring(L, 2, &len);
  return GuardedCFunction(L, [&name, bytes, len](lua_State* L) {
    PbState& s = StateOf(L);
    const gpb::Descriptor* d = FindType(s, name, "pb.decode");
    std::unique_ptr<gpb::Message> msg(s.factory.GetPrototype(d)->New());
    if (!msg->ParseFromArray(bytes, static_cast<int>(len)))
      throw std::runtime_error("pb.decode: the bytes are not a valid '" + name + "'");
    PushMessage(L, *msg);
    return 1;
  });
}

}  // namespace

int OpenPb(lua_State* L) {
  void* mem = lua_newuserdata(L, sizeof(PbState));
  new (mem) PbState();
  if (luaL_newmetatable(L, kStateMeta)) {
    lua_pushcfunction(L, GcState);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  const int state = lua_gettop(L);

  const luaL_Reg fns[] = {{"load", Load}, {"encode", Encode}, {"decode", Decode}};
  lua_newtable(L);
  for (const luaL_Reg& fn : fns) {
    lua_pushvalue(L, state);
    lua_pushcclosure(L, fn.func, 1);
    lua_setfield(L, -2, fn.name);
  }
  return 1;
}

}  // namespace content
