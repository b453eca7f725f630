; A long busy loop for the simulator speed comparison: byte, bit and literal instructions, skips and jumps,
; about 160 million instructions, ending at a GOTO to itself.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3, acc, bits
        endc
        org     0
        clrf    c1
        clrf    c2
        clrf    c3
        clrf    acc
        movlw   0x20
        movwf   FSR
inner   movf    c1,w
        addwf   acc,f
        rlf     bits,f
        xorlw   0x5A
        movwf   INDF
        incf    FSR,f
        bcf     FSR,4
        btfsc   acc,0
        comf    bits,f
        decfsz  c1,f
        goto    inner
        decfsz  c2,f
        goto    inner
        decfsz  c3,f
        goto    inner
finish  goto    finish
        end
