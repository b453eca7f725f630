; Tables through PCL (ADDWF PCL,F with RETLW, one table on page 1 through PCLATH), nested calls, MOVWF PCL.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        i, depth, v0, v1, v2, v3, v4, v5, v6, v7, w0, w1, w2
        endc
        org     0
        #include "preamble.inc"
        clrf    i
next    movf    i,w
        call    squares
        movwf   v0
        movf    i,w
        addwf   i,w
        addlw   v1-1
        movwf   FSR
        movf    v0,w
        movwf   INDF
        incf    i,f
        movlw   7
        subwf   i,w
        btfss   STATUS,Z
        goto    next
        movlw   HIGH far
        movwf   PCLATH
        movlw   2
        call    far
        movwf   w0
        clrf    PCLATH
        movlw   5
        movwf   depth
        call    nest
        movwf   w1
        movlw   HIGH jump
        movwf   PCLATH
        movlw   LOW jump
        movwf   PCL
back    movwf   w2
        clrf    PCLATH
finish  goto    finish

squares addwf   PCL,f
        retlw   0
        retlw   1
        retlw   4
        retlw   9
        retlw   16
        retlw   25
        retlw   36

nest    decfsz  depth,f
        call    nest
        incf    depth,f
        movf    depth,w
        return

        org     0x100
far     addwf   PCL,f
        retlw   0xA0
        retlw   0xA1
        retlw   0xA2
jump    movlw   0x99
        clrf    PCLATH
        goto    back
        #include "eeprom64.inc"
        end
