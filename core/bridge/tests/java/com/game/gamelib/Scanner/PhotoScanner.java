package com.game.gamelib.Scanner;

import com.redblue.standin.Record;

/** Stand-in of the host library's media scanner. */
public final class PhotoScanner {
    private PhotoScanner() {}

    public static void ToScanner(Object activity, String[] paths, String[] mimeTypes) {
        Record.call("PhotoScanner.ToScanner", activity, paths, mimeTypes);
    }
}
