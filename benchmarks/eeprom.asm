; EEPROM writes for the simulator speed comparison: bytes are written to the data EEPROM one after another,
; each write unlocked by 55h and AAh, followed by about 1500 cycles of other work and then waited for by
; polling WR; 40000 writes, ending at a GOTO to itself.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, d1, d2
        endc
        org     0
        movlw   d'250'
        movwf   c1
        movlw   d'160'
        movwf   c2
write   movf    c1,w
        andlw   0x3F
        movwf   EEADR
        movwf   EEDATA
        bsf     STATUS,RP0
        bsf     EECON1,WREN
        movlw   0x55
        movwf   EECON2
        movlw   0xAA
        movwf   EECON2
        bsf     EECON1,WR
        bcf     STATUS,RP0
        movlw   d'2'
        movwf   d2
        clrf    d1
work    decfsz  d1,f
        goto    work
        decfsz  d2,f
        goto    work
        bsf     STATUS,RP0
poll    btfsc   EECON1,WR
        goto    poll
        bcf     EECON1,EEIF
        bcf     EECON1,WREN
        bcf     STATUS,RP0
        decfsz  c1,f
        goto    write
        decfsz  c2,f
        goto    write
finish  goto    finish
        end
