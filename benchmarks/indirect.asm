; Indirect addressing for the simulator speed comparison: a 32-byte table at 20h is filled through FSR and
; INDF, then summed and shifted through its bank 1 mirror at A0h; about 77 million instructions, ending at a
; GOTO to itself.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3, n, sum
        endc
        org     0
        clrf    c1
        clrf    c2
        movlw   d'3'
        movwf   c3
        clrf    sum
pass    movlw   0x20
        movwf   FSR
        movlw   d'32'
        movwf   n
store   movf    c1,w
        addwf   n,w
        movwf   INDF
        incf    FSR,f
        decfsz  n,f
        goto    store
        movlw   0xA0
        movwf   FSR
        movlw   d'32'
        movwf   n
total   movf    INDF,w
        addwf   sum,f
        rrf     INDF,f
        incf    FSR,f
        decfsz  n,f
        goto    total
        decfsz  c1,f
        goto    pass
        decfsz  c2,f
        goto    pass
        decfsz  c3,f
        goto    pass
finish  goto    finish
        end
