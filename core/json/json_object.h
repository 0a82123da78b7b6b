#pragma once
// JsonObject: the header of a server reply. A reply succeeded when code is 200.

#include <string>

class JsonObject {
 public:
  int code = 0;
  std::string msg;
};
