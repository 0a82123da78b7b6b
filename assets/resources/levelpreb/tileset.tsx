<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="tileset" tilewidth="32" tileheight="32" tilecount="32" columns="8">
 <image source="../Tiles/tileset.png" width="256" height="128"/>
 <tile id="4" type="slope_up_right">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0">
    <polygon points="0,32 32,0 32,32"/>
   </object>
  </objectgroup>
 </tile>
 <tile id="5" type="slope_up_left">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0">
    <polygon points="0,0 32,32 0,32"/>
   </object>
  </objectgroup>
 </tile>
 <tile id="6" type="platform">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="2" width="32" height="12"/>
  </objectgroup>
 </tile>
 <tile id="7" type="platform">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="2" width="32" height="12"/>
  </objectgroup>
 </tile>
 <tile id="11" type="platform">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="2" width="32" height="12"/>
  </objectgroup>
 </tile>
 <tile id="15" type="platform">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="2" width="32" height="12"/>
  </objectgroup>
 </tile>
</tileset>
