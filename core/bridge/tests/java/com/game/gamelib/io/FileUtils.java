package com.game.gamelib.io;

import com.redblue.standin.Record;
import java.nio.charset.StandardCharsets;

/** Stand-in of the host library's packaged-file access. */
public final class FileUtils {
    private FileUtils() {}

    /** The packaged file's bytes: the UTF-8 bytes of the answer the test set, or null. */
    public static byte[] ReadAssetFileBytes(String filePath) {
        Record.call("FileUtils.ReadAssetFileBytes", filePath);
        String content = Record.answer("FileUtils.ReadAssetFileBytes:" + filePath, null);
        return content == null ? null : content.getBytes(StandardCharsets.UTF_8);
    }

    public static void CopyAssets(String src, String dst) {
        Record.call("FileUtils.CopyAssets", src, dst);
    }

    public static void CopyAssetsSync(String src, String dst, Runnable callback) {
        Record.call("FileUtils.CopyAssetsSync", src, dst, callback);
        Record.onHostThread(callback);
    }
}
